#pragma once

class CCredits {
public:
};
