#pragma once

class CMenuLanguage {
public:
};
