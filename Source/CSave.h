#pragma once

class CSave {
public:
};
