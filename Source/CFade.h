#pragma once

class CFade {
public:
};
