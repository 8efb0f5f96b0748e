Tester
Боевой
a1b2c3d4e5
Мирный
f6g7h8i9j0
Охота & рыбалка
k1l2m3n4o5


































