#pragma once

class CGameWindow {
public:
};
