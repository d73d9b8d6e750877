#pragma once

// The old servers numbered the positions 5 to 11 before the new ones gained theirs in between
// (fighting, sleeping, resting, ...); every other position keeps its number.
inline int RenumberOldPosition(int position) {
    switch (position) {
        case 5:
            return 6;
        case 6:
            return 8;
        case 7:
            return 9;
        case 8:
            return 12;
        case 9:
            return 13;
        case 10:
            return 14;
        case 11:
            return 15;
        default:
            return position;
    }
}
