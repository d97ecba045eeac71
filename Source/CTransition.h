#pragma once

class CTransition {
public:
};
