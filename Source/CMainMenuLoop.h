#pragma once

class CMainMenuLoop {
public:
};
