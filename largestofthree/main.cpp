#include <cmath>
#include <iostream>
#include <limits>

double x, y, z;

int main() {
  std::cout << "Podaj liczby: " << std::endl;
  // Nobody will see the prompt or the answer, so don't wait for input.
  if (!std::cout) {
    std::cerr << "Blad: nie udalo sie zapisac wyniku.\n";
    return 1;
  }

  for (double *number : {&x, &y, &z}) {
    // Skipping the white space first tells input that ran out from a number that is malformed.
    if ((std::cin >> std::ws).eof()) {
      std::cerr << "Blad: podano mniej niz trzy liczby.\n";
      return 1;
    }
    if (!(std::cin >> *number)) {
      // A number out of range is stored as the largest finite double with its sign.
      if (std::fabs(*number) == std::numeric_limits<double>::max())
        std::cerr << "Blad: liczba ma za duza wartosc bezwzgledna.\n";
      else
        std::cerr << "Blad: oczekiwano liczby (ulamki zapisuj z kropka, np. 1.5).\n";
      return 1;
    }
  }

  if (x > y) {
    if (x > z)
      std::cout << "Liczba " << x << " jest najwieksza.";
    else
      std::cout << "Liczba " << z << " jest najwieksza";
  } else {
    if (y > z)
      std::cout << "Liczba " << y << " jest najwieksza.";
    else
      std::cout << "Liczba " << z << " jest najwieksza.";
  }

  if (!std::cout.flush()) {
    std::cerr << "Blad: nie udalo sie zapisac wyniku.\n";
    return 1;
  }
  return 0;
}
