#include "CAllLevels.h"

#include "KResource.h"


CAllLevels::CAllLevels() : current(0) {}

CAllLevels::~CAllLevels() {}

bool CAllLevels::loadAllLevels(const char* path)
{
    levels.clear();
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (!path || !KResource::loadResource(path, buffer, size))
        return false;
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

bool CAllLevels::goToNextUnsolved(CSave*)
{
    return false;
}

void CAllLevels::clearLevels(CSave*, bool) {}
