#pragma once

class CPlayer {
public:
};
