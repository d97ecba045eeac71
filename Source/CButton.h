#pragma once

class CButton {
public:
};
