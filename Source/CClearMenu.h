#pragma once

class CClearMenu {
public:
};
