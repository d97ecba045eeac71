#pragma once

class CMoveBlock {
public:
};
