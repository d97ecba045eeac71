#pragma once

class CButtonList {
public:
};
