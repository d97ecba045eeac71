#pragma once

class CSound {
public:
};
