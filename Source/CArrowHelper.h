#pragma once

class CArrowHelper {
public:
};
