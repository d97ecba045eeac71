#include "CAllLevels.h"

#include "CSave.h"
#include "KResource.h"


CAllLevels::CAllLevels() : current(0) {}

CAllLevels::~CAllLevels() {}

bool CAllLevels::loadAllLevels(const char* path)
{
    levels.clear();
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    loadError.clear();
    if (!path || !KResource::loadResource(path, buffer, size)) {
        loadError = path ? KResource::lastError() : "no path";
        return false;
    }
    if (size > 0) {
        // Only whole records count, however many the count byte announces.
        unsigned long whole = (size - 1) / CLevelData::RECORD_SIZE;
        unsigned long n = buffer[0];
        if (whole < n)
            n = whole;
        levels.resize(n);
        int offset = 1;
        for (unsigned long k = 0; k < n; k++)
            levels[k].load(buffer, offset);
    }
    delete[] buffer;
    return true;
}

int CAllLevels::nr_of_lvs() const
{
    return static_cast<int>(levels.size());
}

int CAllLevels::currentLvNr() const
{
    return current;
}

void CAllLevels::setCurrentLv(int n)
{
    if (n >= 0 && n < nr_of_lvs())
        current = n;
}

bool CAllLevels::nextLv()
{
    if (current >= nr_of_lvs() - 1)
        return false;
    current++;
    return true;
}

bool CAllLevels::prevLv()
{
    if (current < 1)
        return false;
    current--;
    return true;
}

CLevelData* CAllLevels::getLevel(int n)
{
    if (n < 0 || n >= nr_of_lvs())
        return nullptr;
    return &levels[n];
}

bool CAllLevels::goToNextUnsolved(CSave* save)
{
    if (!save)
        return false;
    // Candidates: the rest of the group after the current level, then the
    // group from its start up to the current level itself.
    int c = current;
    int b = c < 20 ? 0 : 20;
    int e = b + 20;
    int i = c;
    for (int step = 0; step < 20; step++) {
        i++;
        if (i >= e)
            i = b;
        // A level the store does not hold cannot be played.
        if (i < nr_of_lvs() && !save->isSolved(i)) {
            setCurrentLv(i);
            return true;
        }
    }
    return false;
}

void CAllLevels::clearLevels(CSave* save, bool kids)
{
    if (!save)
        return;
    int n = nr_of_lvs() / 2;
    for (int i = 0; i < n; i++)
        save->setSolved(kids ? i : n + i, false);
}
