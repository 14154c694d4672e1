// Layer anchor: keeps the library target non-empty while the layer grows.
