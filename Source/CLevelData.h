#pragma once

class CLevelData {
public:
};
