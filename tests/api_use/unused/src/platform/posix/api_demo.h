// An api header with one name its users take and one that no user takes, for the seam's check.
#pragma once

constexpr int UsedLimit = 4;
constexpr int UnusedLimit = 8;

struct DEMO_RECORD {
    int used;
    int unused;
};
