#pragma once

class CMoveList {
public:
};
