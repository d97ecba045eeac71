#pragma once

class COptions {
public:
};
