#pragma once

class CAllLevels {
public:
};
