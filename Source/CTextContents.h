#pragma once

class CTextContents {
public:
};
