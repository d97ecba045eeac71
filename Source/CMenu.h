#pragma once

class CMenu {
public:
};
