#pragma once

class CGraphic {
public:
};
