# Prices: decimals to sixteenths, a fraction that ends the entry, the characters refused on the
# way, the four messages, and Esc that cannot leave an invalid price but leaves an empty one.
suite_scenario(field_price PROGRAM fieldshow ARGS price)
