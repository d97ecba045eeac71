#pragma once

class CMenuSolved {
public:
};
