#pragma once

class CPlayfield {
public:
};
