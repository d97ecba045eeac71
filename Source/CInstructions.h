#pragma once

class CInstructions {
public:
};
