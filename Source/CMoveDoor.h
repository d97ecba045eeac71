#pragma once

class CMoveDoor {
public:
};
