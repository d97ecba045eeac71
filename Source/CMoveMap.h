#pragma once

class CMoveMap {
public:
};
