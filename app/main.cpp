#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle("Halvorix V1-8 Series 13102025");
  window.showFullScreen();
  return app.exec();
}
