#pragma once

class CWindowGUI {
public:
};
