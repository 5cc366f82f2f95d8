// Keeps the game library non-empty while folders are still being filled.
namespace zr_anchor {
int iAnchor = 0;
}
