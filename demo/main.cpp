#include "demo/Application.h"

int main() {
  quarel::Application application;
  if (!application.glWindow.isOpen()) return 1;
  application.frameHandler->run();
  return 0;
}
