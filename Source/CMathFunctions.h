#pragma once

class CMathFunctions {
public:
};
