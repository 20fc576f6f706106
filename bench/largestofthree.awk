# SPDX-FileCopyrightText: 2026 Seed 165ac04d
# SPDX-License-Identifier: MIT
BEGIN {
  print "Podaj liczby: "
  getline
  x = $1 + 0; y = $2 + 0; z = $3 + 0
  if (x > y) { if (x > z) printf "Liczba %g jest najwieksza.", x; else printf "Liczba %g jest najwieksza", z }
  else if (y > z) printf "Liczba %g jest najwieksza.", y
  else printf "Liczba %g jest najwieksza.", z
}
