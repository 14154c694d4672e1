#include <cstdio>

int main() {
  std::printf("Bus Route %s\n", BUSROUTE_VERSION);
  return 0;
}
