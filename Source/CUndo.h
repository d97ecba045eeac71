#pragma once

class CUndo {
public:
};
