#pragma once

class CText {
public:
};
