#pragma once

class CMouseControl {
public:
};
