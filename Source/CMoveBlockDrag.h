#pragma once

class CMoveBlockDrag {
public:
};
