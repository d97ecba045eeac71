#pragma once

class CEvilEyes {
public:
};
