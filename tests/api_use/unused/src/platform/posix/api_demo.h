// An api header with one name its users take and one that no user takes, for the seam's check.
#pragma once

constexpr int kUsedLimit = 4;
constexpr int kUnusedLimit = 8;

struct DEMO_RECORD {
    int used;
    int unused;
};
