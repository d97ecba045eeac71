#pragma once

class CImages {
public:
};
