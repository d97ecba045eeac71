#pragma once

class CMoveBlockDrag {
public:
    void init() {}
};
