#pragma once

class CDoors {
public:
};
