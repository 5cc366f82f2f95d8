// Keeps the support library non-empty.
namespace zr_test_anchor {
int iAnchor = 0;
}
