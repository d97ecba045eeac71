#pragma once

class CPlayLoop {
public:
};
