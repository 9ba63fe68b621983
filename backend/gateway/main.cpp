#include <QCoreApplication>
#include <QTextStream>

// Placeholder until the gateway lands: says so and exits with a failure.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream(stderr) << "brisqueval-backend: not built yet\n";
    return 1;
}
