#pragma once

class CStartMenu {
public:
};
