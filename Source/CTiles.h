#pragma once

class CTiles {
public:
};
