#include "CAllLevels.h"


CAllLevels::CAllLevels() : current(0) {}

CAllLevels::~CAllLevels() {}

bool CAllLevels::loadAllLevels(const char*)
{
    levels.clear();
    return false;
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
