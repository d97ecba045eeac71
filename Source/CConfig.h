#pragma once

class CConfig {
public:
};
