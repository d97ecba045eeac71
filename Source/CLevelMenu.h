#pragma once

class CLevelMenu {
public:
};
