#pragma once

class CVirtualBrindle {
public:
};
