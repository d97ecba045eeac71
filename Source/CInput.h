#pragma once

class CInput {
public:
};
