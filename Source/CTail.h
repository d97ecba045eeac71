#pragma once

class CTail {
public:
};
